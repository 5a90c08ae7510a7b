// What the data file's writer promises: whatever records the program holds load back the same
// after a save, and a file that was only loaded is saved in the bytes it had.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/state.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"
#include "records/data_file.h"
#include "records/data_lines.h"
#include "records/print_records.h"

namespace tavimo::records {
namespace {

using core::BirthdayRecord;
using core::RecordStore;

using testing::kEmptyLine;
using testing::repeat;

// A load and a save, as the data form does them with no typing in between.
std::string loadAndSave(const std::string& bytes) {
  const auto fields = readDataFields(bytes);
  if (!fields) return {};
  return formatDataFile(decodeRecords(*fields), *fields);
}

// The round trip the writer promises, on a file as the program loads it.
void expectRoundTrip(const std::string& file, const std::string& what) {
  const auto records = parseDataFile(file);
  ASSERT_TRUE(records) << what;
  const std::string saved = loadAndSave(file);
  EXPECT_EQ(parseDataFile(saved), records) << what;
  // And from then on the bytes stay: a second load and save changes nothing.
  EXPECT_EQ(loadAndSave(saved), saved) << what;
  // Without the loaded bytes too, the records come back (possibly in other codes).
  EXPECT_EQ(parseDataFile(formatDataFile(*records)), records) << what;
}

TEST(DataFileRoundTrip, HoldsForEveryFileOfTheFuzzCorpus) {
  const auto folder = std::filesystem::path(TAVIMO_SOURCE_DIR) / "fuzz/corpus/data_file";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!readDataFields(bytes)) continue;  // too short to load: the load fails instead
    expectRoundTrip(bytes, entry.path().filename().string());
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << folder;
}

TEST(DataFileRoundTrip, AQuoteInAForeignFileNoLongerMovesTheFields) {
  const struct {
    const char* what;
    std::string file;
    BirthdayRecord first;
  } cases[] = {
      {"an unquoted field with a quote",
       "O\"Brien,1985,3,15\r\n" + repeat(kEmptyLine, 9),
       {"O'Brien", "1985", "3", "15"}},
      // The byte order mark makes the first field unquoted; its bytes are kept (EF BB as two
      // kept bytes, BF as ｿ) and its quotes become stand-ins.
      {"a UTF-8 byte order mark before the first quote",
       "\xef\xbb\xbf\"yamada\",\"1985\",\"3\",\"15\"\r\n" + repeat(kEmptyLine, 9),
       {"\uF7EF\uF7BBｿ'yamada'", "1985", "3", "15"}},
  };
  for (const auto& c : cases) {
    const auto records = parseDataFile(c.file);
    ASSERT_TRUE(records) << c.what;
    EXPECT_EQ((*records)[0], c.first) << c.what;
    EXPECT_EQ((*records)[1], BirthdayRecord{}) << c.what;
    expectRoundTrip(c.file, c.what);
    // Ten cycles of load and save move nothing.
    std::string file = c.file;
    for (int i = 0; i < 10; ++i) file = loadAndSave(file);
    EXPECT_EQ(parseDataFile(file), records) << c.what;
  }
}

TEST(DataFileRoundTrip, WhatABoxCanHoldIsWhatLoadsBack) {
  // A double quote becomes the stand-in, a line end ends the text: the same rules as the boxes.
  const struct {
    std::string held, stored;
  } cases[] = {
      {"O\"Brien", "O'Brien"},  {"\"", "'"}, {"山田\n", "山田"},
      {"山田\r\n太郎", "山田"}, {"\r", ""},  {" a,b:c ", " a,b:c "},
      {"\x1a", "\x1a"},  // a Ctrl-Z inside a field is data, never the file's last byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(storableText(c.held), c.stored);
    RecordStore records;
    records[0].name = c.held;
    records[9] = {c.held, c.held, c.held, c.held};  // the end of the file
    RecordStore expected;
    expected[0].name = c.stored;
    expected[9] = {c.stored, c.stored, c.stored, c.stored};
    EXPECT_EQ(parseDataFile(formatDataFile(records)), expected) << ::testing::PrintToString(c.held);
  }
  EXPECT_EQ(std::string(core::kQuoteStandIn), "'");
}

// Every double-byte code of code page 932 that is a character (not two kept bytes).
std::vector<std::string> doubleByteCharacters() {
  std::vector<std::string> codes;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u32string text = platform::decodeUtf8(platform::cp932::decode(code));
      if (text.size() == 1 && (text[0] < 0xF700 || text[0] > 0xF7FF)) codes.push_back(code);
    }
  }
  return codes;
}

TEST(DataFileRoundTrip, AFileOnlyLoadedAndSavedKeepsEveryCode) {
  const auto codes = doubleByteCharacters();
  EXPECT_EQ(codes.size(), 9604u);
  int secondCodes = 0;
  for (const std::string& code : codes) {
    const std::string file =
        "\"" + code + "\",\"x" + code + "\",\"\",\"\"\r\n" + repeat(kEmptyLine, 9);
    ASSERT_EQ(loadAndSave(file), file) << ::testing::PrintToString(code);
    const auto standard = platform::cp932::encode(platform::cp932::decode(code));
    ASSERT_TRUE(standard);
    secondCodes += *standard != code;
  }
  // The codes whose character has another, standard code: these a plain re-encoding rewrote.
  EXPECT_EQ(secondCodes, 398);
}

TEST(DataFileRoundTrip, OnlyTheFieldTheUserChangedIsWrittenAnew) {
  // ED 40 and FA 5C are both 纊, 87 90 and 81 E0 both ≒; FA 5C and 81 E0 are the standard codes.
  const std::string file =
      "\"\xed\x40\",\"\xed\x40\",\"\",\"\"\r\n\"\x87\x90\",\"\",\"\",\"\"\r\n" +
      repeat(kEmptyLine, 8);
  const auto fields = readDataFields(file);
  ASSERT_TRUE(fields);
  RecordStore records = decodeRecords(*fields);
  records[0].year = "纊1";  // typed: written in the standard code
  const std::string saved = formatDataFile(records, *fields);
  EXPECT_EQ(saved,
            "\"\xed\x40\",\"\xfa\x5c"
            "1\",\"\",\"\"\r\n\"\x87\x90\",\"\",\"\",\"\"\r\n" +
                repeat(kEmptyLine, 8));
  EXPECT_EQ(parseDataFile(saved), records);
}

TEST(DataFileRoundTrip, UTF8HangulKeepsItsBytes) {
  // 한 is ED 95 9C in UTF-8: ED 95 reads as a NEC selection of an IBM extension, whose
  // standard code is FA B1.
  const std::string file = "\"\xed\x95\x9c\",\"\",\"\",\"\"\r\n" + repeat(kEmptyLine, 9);
  EXPECT_EQ(loadAndSave(file), file);
}

TEST(FieldsSettledBy, EveryCutOfAFileSettlesAsTheWholeFileDoes) {
  std::string file = repeat(kEmptyLine, 9) + "\"a\",\"b\",\"c\",\"dd\"\r\n\"eleventh\"";
  const auto whole = readDataFields(file);
  ASSERT_TRUE(whole);
  const std::size_t closingQuote = file.find("dd\"") + 2;
  for (std::size_t n = 0; n <= file.size(); ++n) {
    const std::string_view start(file.data(), n);
    const bool settled = fieldsSettledBy(start);
    EXPECT_EQ(settled, n > closingQuote) << n;
    if (settled) {
      EXPECT_EQ(readDataFields(start), whole) << n;
    }
  }
}

TEST(FieldsSettledBy, AnUnquotedLastFieldNeedsTheByteThatEndsIt) {
  const std::string nine = repeat(kEmptyLine, 9);
  const struct {
    std::string start;
    bool settled;
  } cases[] = {
      {nine + "a,b,c,d", false},  // d may go on
      {nine + "a,b,c,d  ", false},
      {nine + "a,b,c,d,", true},
      {nine + "a,b,c,d\r", true},
      {nine + "a,b,c,d:", true},
      {nine + "a,b,c,d\x1a", false},  // the Ctrl-Z may be data of d
      {nine + "a,b,c,\"d", false},
      {nine + "a,b,c,\"d\r", true},  // a line end ends a quoted field
                                     // too
      {nine + "a,b,c,", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fieldsSettledBy(c.start), c.settled) << ::testing::PrintToString(c.start);
}

}  // namespace
}  // namespace tavimo::records
