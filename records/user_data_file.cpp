#include "records/user_data_file.h"

#include <string_view>

namespace tavimo::records {

namespace {

std::string folderOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

}  // namespace

DataFilePlace chooseDataFile(platform::Files& files, const std::string& besideProgram) {
  if (files.mayWrite(besideProgram)) return {besideProgram, ""};
  const std::string dataHome = files.userDataHome();
  if (dataHome.empty()) return {besideProgram, ""};
  return {dataHome + "/tavimo/tavimo.dat", besideProgram};
}

void provideDataFile(platform::Files& files, const DataFilePlace& place) {
  if (place.shipped.empty() || files.exists(place.file)) return;
  std::string bytes;
  files.readChunks(place.shipped, [&](std::string_view chunk) {
    bytes.append(chunk);
    return true;
  });
  files.makeFolders(folderOf(place.file));
  platform::OutputFile copy = files.createNew(place.file);
  try {
    files.write(copy, bytes);
    files.flush(copy);
    files.close(copy);
    // Another copy of the program may have made the file meanwhile: its file stays.
    if (!files.renameNew(copy, place.file)) {
      files.remove(copy);
      return;
    }
  } catch (...) {
    try {
      files.remove(copy);
    } catch (...) {  // the first failure is the one to report
    }
    throw;
  }
  files.flushFolder(place.file);
}

}  // namespace tavimo::records
