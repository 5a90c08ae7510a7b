#pragma once
// Where the birthday data file is. A program in a folder of the user's own (a portable install)
// keeps the records beside itself; a program installed for everybody keeps each user's records
// in that user's data folder, in a copy of the file shipped beside the program, made the first
// time the records are needed.

#include <string>

#include "platform/files.h"

namespace tavimo::records {

struct DataFilePlace {
  std::string file;     // where the records are loaded from and saved to
  std::string shipped;  // the file beside the program that `file` starts as; empty when it is it
};

// The file beside the program when it is there and this user may write it; otherwise
// tavimo/tavimo.dat in the user's data folder. Without a data folder (no home), the file beside
// the program all the same.
DataFilePlace chooseDataFile(platform::Files& files, const std::string& besideProgram);

// Gives place.file the bytes of place.shipped when nothing is at place.file yet, making its
// folder as needed. What is there (a file another copy of the program made meanwhile included) is
// never replaced. A shipped file that cannot be read throws before anything is made.
void provideDataFile(platform::Files& files, const DataFilePlace& place);

}  // namespace tavimo::records
