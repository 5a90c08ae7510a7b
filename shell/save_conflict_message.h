#pragma once
// The message after a save of the birthday data form in which this copy's change of a record
// overrode another copy's change of the same record in the data file.

#include <cstddef>
#include <string>
#include <vector>

#include "shell/program.h"

namespace tavimo::shell {

// The records (0 to 9) by the form's own names, page and row: "A-3、B-2".
std::string recordNames(const std::vector<std::size_t>& records);

// One message box, owned by the data form, for all the records of one save; nothing when there
// are none.
void tellOverriddenRecords(Program& p, const std::vector<std::size_t>& records);

}  // namespace tavimo::shell
