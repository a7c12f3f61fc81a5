#include <iostream>

int main() {
  std::cout << "tidevault-term\n";
  return 0;
}
