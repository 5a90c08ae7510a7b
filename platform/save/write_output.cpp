/*
 * Sorts an output path by what it names and sends the bytes the matching way. The choice is made
 * before anything is written, so a refused path is left untouched.
 */
#include "platform/save/write_output.h"

#include "platform/errors.h"
#include "platform/save/replace_file.h"

namespace tavimo::platform {

OutputWay chooseOutputWay(const std::string& path, Outputs& outputs) {
  if (path == "-") return OutputWay::StandardOutput;
  const PathNode node = outputs.examine(path);
  switch (node.kind) {
    // With no link, Replace creates the file.
    case NodeKind::Missing:
      // A replacement through a link to nothing would put a regular file in the link's place.
      return node.link ? OutputWay::RefuseDanglingLink : OutputWay::Replace;
    case NodeKind::Regular:
      return OutputWay::Replace;
    case NodeKind::Folder:
      return OutputWay::RefuseFolder;
    case NodeKind::Special:
      return OutputWay::InPlace;
  }
  // Reached only if kind holds none of the four values; refusing writes nothing.
  return OutputWay::RefuseFolder;
}

void writeOutput(Files& files, Outputs& outputs, const std::string& path, std::string_view bytes) {
  switch (chooseOutputWay(path, outputs)) {
    case OutputWay::Replace:
      replaceFile(files, path, bytes);
      return;
    case OutputWay::InPlace:
      // This is the Outputs method, which goes through no journal, not the function of that name
      // that takes Files.
      outputs.writeInPlace(path, bytes);
      return;
    case OutputWay::StandardOutput:
      outputs.writeStandardOutput(bytes);
      return;
    case OutputWay::RefuseDanglingLink:
      throw RuntimeError("a symbolic link to no file");
    case OutputWay::RefuseFolder:
      throw RuntimeError("a folder");
  }
}

}  // namespace tavimo::platform
