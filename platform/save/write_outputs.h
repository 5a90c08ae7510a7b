#pragma once
// Several outputs of one run, written all or nothing as far as the system allows: a file (one
// that exists or not yet) is first written beside its place and only put there once every output
// has been written; a device, a FIFO, a socket and standard output are written where they are and
// cannot be taken back, so they are written after every file is ready and before any is put in
// place. A run that fails therefore leaves every file as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/save/write_output.h"

namespace tavimo::platform {

struct PendingOutput {
  std::string path;
  std::string_view bytes;
};

// The output that failed (its place in the list) and the reason, as writeOutput words it.
class OutputFailed : public RuntimeError {
 public:
  OutputFailed(std::size_t which, const std::string& reason) : RuntimeError(reason), index(which) {}
  std::size_t index;
};

// Writes every output the way writeOutput would: first each path's way is chosen (a folder or a
// link to no file refuses the run before anything is written), then every file is made beside
// its place, then the devices, FIFOs and standard output are written in their order, then the
// files are put in place in their order. Two outputs to one file leave the later one's bytes.
// Throws OutputFailed for the first output that fails; the files made for the run are then
// removed and no file was put in place (short of a rename that fails halfway through the last
// step, after which the files before it are in place).
void writeOutputsTogether(Files& files, Outputs& outputs, const std::vector<PendingOutput>& all);

}  // namespace tavimo::platform
