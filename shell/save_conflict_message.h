#pragma once
// The messages of the birthday data form where two copies of the program changed one record: after
// a save in which this copy's change overrode the other copy's, and at the next load or save of
// the copy whose change gave way.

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

// The same for the records this copy had saved that another copy's save overrode since, told at
// this copy's next load or save; the file keeps the other copy's version.
void tellLostRecords(Program& p, const std::vector<std::size_t>& records);

}  // namespace tavimo::shell
