// Check Cruise: whether every cast of the data directory is backed up in every place, intact.
#include "app/program.h"

namespace tv {

void Program::CheckCruise() {
  ReadCommandValues();
  check_.Report = CruiseCheckReport{};
  check_.Visible = true;
  Changed();
}

}  // namespace tv
