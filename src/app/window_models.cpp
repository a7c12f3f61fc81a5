#include "app/window_models.h"

namespace tv {

std::string TargetLine(const TargetResult& target) {
  std::string line = target.label + ": " + target.path + " - ";
  line += target.ok ? target.detail : "FAILED: " + target.detail;
  return line;
}

}  // namespace tv
