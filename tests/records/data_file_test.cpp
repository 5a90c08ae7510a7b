// The data file's bytes: what the writer produces and what the reader makes of any file.

#include "records/data_file.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "records/data_lines.h"
#include "records/print_records.h"

namespace tavimo::records {
namespace {

using core::BirthdayRecord;
using core::RecordStore;

using testing::kEmptyLine;
using testing::repeat;

// Checks the conversion between ten birthday records and the bytes of their file, in both
// directions. formatDataFile turns a RecordStore into quoted lines ending in CR LF, readDataFields
// cuts bytes into fields without decoding them, and parseDataFile gives decoded records of four
// fields each. Line ends only separate fields, so a record's place depends on how many fields come
// before it. Both readers give no value when the data stops before field forty, which is why the
// inputs are padded with kEmptyLine, 13 bytes and four empty fields each.
TEST(FormatDataFile, TenEmptyRecordsAreTenLinesOf13Bytes) {
  const std::string bytes = formatDataFile(RecordStore{});
  EXPECT_EQ(bytes.size(), 130u);
  EXPECT_EQ(bytes, repeat(kEmptyLine, 10));
}

TEST(FormatDataFile, WritesRecordsInStoreOrderWithCodePage932Texts) {
  RecordStore records;
  records[0] = {"ABC", "1985", "12", "1"};
  records[9] = {"山田　太郎", "2000", "5", "05"};
  EXPECT_EQ(formatDataFile(records),
            "\"ABC\",\"1985\",\"12\",\"1\"\r\n" + repeat(kEmptyLine, 8) +
                "\"\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59\",\"2000\",\"5\",\"05\"\r\n");
}

// The bad text sits in the first, fourth and third field in turn, and in record 7, so the refusal
// has to cover more than names or the first record. The save throws instead of writing a
// substitute character.
TEST(FormatDataFile, RefusesATextCodePage932CannotHold) {
  for (const BirthdayRecord& record :
       {BirthdayRecord{"😀", "", "", ""}, BirthdayRecord{"", "1985", "", "é"},
        BirthdayRecord{"", "", "\u2212", ""}}) {
    RecordStore records;
    records[7] = record;
    EXPECT_THROW(formatDataFile(records), platform::RuntimeError) << record.name << record.day;
  }
}

// Separators and outer spaces survive because the writer quotes each field. A quote is left out
// because the reader has no escape for it: the first one inside a quoted field closes it. ソ and 表
// have 5C, the backslash, as their second byte, which must stay plain data.
TEST(DataFile, EveryTextWithoutAQuoteReadsBack) {
  const std::string texts[] = {" a,b:c ", "  ", ",", ":", "ﾃｽﾄ", "①髙～ソ表", "tab\there"};
  for (const std::string& text : texts) {
    RecordStore records;
    records[0].name = text;
    records[9].day = text;  // the last field of the file
    records[4] = {text, text, text, text};
    EXPECT_EQ(parseDataFile(formatDataFile(records)), records) << text;
  }
}

struct FieldCase {
  const char* what;
  std::string line;  // followed by ten empty lines
  // The leading fields only, as raw bytes. A fifth entry shows where the next line's first field
  // lands.
  std::vector<std::string> first;
};

// In the eaten-byte case, the x after "AB" and the third quote after 12 are each consumed as if
// they were separators, so a doubled quote does not stand for one quote.
TEST(ReadDataFields, CutsFieldsByTheRules) {
  const FieldCase cases[] = {
      {"unquoted, separated by comma and colon", "ABC , 1985:12,1\r\n", {"ABC", "1985", "12", "1"}},
      {"spaces around quoted fields",
       "  \"ABC\"  ,  \"1985\" ,\"12\",\"1\"\r\n",
       {"ABC", "1985", "12", "1"}},
      {"the byte after a closing quote is eaten",
       "\"AB\"x\"1985\"  ;\"12\"\"\"1\"\r\n",
       {"AB", "1985", "12", "1"}},
      {"an unclosed quote ends at the line end",
       "\"ABC\r\n\"1985\",\"12\",\"1\"\r\n",
       {"ABC", "1985", "12", "1"}},
      {"an LF alone ends a line", "ABC,1985,12,1\n", {"ABC", "1985", "12", "1", ""}},
      {"a CR alone ends a line", "ABC,1985,12,1\r", {"ABC", "1985", "12", "1", ""}},
      {"an empty line is one empty field",
       "\r\n\"ABC\",\"1985\",\"12\"\r\n",
       {"", "ABC", "1985", "12", ""}},
      {"a quote inside an unquoted field", "AB\"C,19\"85,12,1\r\n", {"AB\"C", "19\"85", "12", "1"}},
      {"tabs and Ctrl-Z inside are data", "\tA\t,\"\x1a\",12,1\r\n", {"\tA\t", "\x1a", "12", "1"}},
      {"code page 932 bytes pass whole",
       "\x83\x5c\x83\x6a\x81\x5b,\"\x95\x5c\"\r\n",
       {"\x83\x5c\x83\x6a\x81\x5b", "\x95\x5c", ""}},
  };
  for (const FieldCase& c : cases) {
    const auto fields = readDataFields(c.line + repeat(kEmptyLine, 10));
    ASSERT_TRUE(fields) << c.what;
    for (std::size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ((*fields)[i], c.first[i]) << c.what << ", field " << i + 1;
  }
}

TEST(ParseDataFile, ALineWithThreeOrFiveFieldsShiftsTheLaterRecords) {
  // Nine empty lines are needed here: 3 + 4 + 36 gives 43 fields, while eight would give 39 and
  // the load would fail.
  const auto three =
      parseDataFile("\"a\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\",\"g\"\r\n" + repeat(kEmptyLine, 9));
  ASSERT_TRUE(three);
  EXPECT_EQ((*three)[0], (BirthdayRecord{"a", "b", "c", "d"}));
  EXPECT_EQ((*three)[1], (BirthdayRecord{"e", "f", "g", ""}));

  const auto five = parseDataFile("\"a\",\"b\",\"c\",\"d\",\"e\"\r\n\"f\",\"g\",\"h\",\"i\"\r\n" +
                                  repeat(kEmptyLine, 8));
  ASSERT_TRUE(five);
  EXPECT_EQ((*five)[0], (BirthdayRecord{"a", "b", "c", "d"}));
  EXPECT_EQ((*five)[1], (BirthdayRecord{"e", "f", "g", "h"}));
  // The ninth field, i, opens record 2, and the first empty line supplies its other three.
  EXPECT_EQ((*five)[2], (BirthdayRecord{"i", "", "", ""}));
}

TEST(ParseDataFile, TheDataMustReachTheFortiethField) {
  const std::string nine = repeat(kEmptyLine, 9);
  const struct {
    std::string bytes;
    bool loads;
  } cases[] = {
      {"", false},
      {nine, false},
      {nine + "\x1a", false},
      {nine + "   ", false},
      {nine + "\"\",\"\",\"\",", false},
      {nine + "\"\",\"\",\"\",\x1a", false},  // the Ctrl-Z is no field
      {nine + "\"\",\"\",\"\",\"\"", true},   // no CR LF after the last line
      {nine + "\"\",\"\",\"\",\"", true},     // nor a closing quote
      {nine + "\"\",\"\",\"\",x", true},
      {repeat(kEmptyLine, 10) + "\x1a", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseDataFile(c.bytes).has_value(), c.loads) << ::testing::PrintToString(c.bytes);

  // Every cut of a good file: it loads once the fortieth field's opening quote is in.
  const std::string ten = repeat(kEmptyLine, 10);
  // Nine lines take 117 bytes, and three empty fields with their commas take 9 more, so the quote
  // that opens field forty is byte 127. At 126 the data ends on a comma, which starts no field.
  for (std::size_t n = 0; n <= ten.size(); ++n)
    EXPECT_EQ(readDataFields(ten.substr(0, n)).has_value(), n >= 127) << n;
}

TEST(ParseDataFile, LinesAfterTheTenthAreDroppedAtTheNextSave) {
  RecordStore records;
  records[9] = {"J", "1999", "9", "9"};
  const std::string ten = formatDataFile(records);
  // The eleventh line holds fields 41 to 44. It does not make the load fail, but it has no record
  // to go to.
  const auto loaded = parseDataFile(ten + "\"K\",\"2000\",\"1\",\"1\"\r\n");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(formatDataFile(*loaded), ten);
}

TEST(ParseDataFile, AFileWrittenOnWindowsLoadsAndSavesUnchanged) {
  const std::string windows =
      "\"\x8e\x52\x93\x63\x81\x40\x91\xbe\x98\x59\",\"1985\",\"12\",\"1\"\r\n"  // 山田　太郎
      "\"\xbd\xbd\xde\xb7\",\"1990\",\"05\",\"15\"\r\n"                         // ｽｽﾞｷ
      "\"\x8d\xb2\x93\xa1 \x89\xd4\x8e\x71\",\"2001\",\"1\",\"31\"\r\n"         // 佐藤 花子
      "\"\x83\x5c\x83\x6a\x81\x5b\x87\x40\",\"1960\",\"2\",\"29\"\r\n"          // ソニー①
      "\"\x81\",\"\xa0\",\"\xfd\xfe\",\"\x80\"\r\n"  // bytes that start no character
      + repeat(kEmptyLine, 5);
  const auto records = parseDataFile(windows);
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[0], (BirthdayRecord{"山田　太郎", "1985", "12", "1"}));
  EXPECT_EQ((*records)[1], (BirthdayRecord{"ｽｽﾞｷ", "1990", "05", "15"}));
  EXPECT_EQ((*records)[2], (BirthdayRecord{"佐藤 花子", "2001", "1", "31"}));
  EXPECT_EQ((*records)[3], (BirthdayRecord{"ソニー①", "1960", "2", "29"}));
  EXPECT_EQ((*records)[9], BirthdayRecord{});
  // Comparing whole files also covers record 4, which has no check of its own above: its stray
  // bytes must come back as they were. The leading zero of 05 must survive too, so fields are kept
  // as text, not numbers.
  EXPECT_EQ(formatDataFile(*records), windows);
}

TEST(ParseDataFile, BytesOfNoCharacterLoadTheSameAfterASave) {
  // EE EE is no character; EE 73 is 罇, saved as its other code FB 90, and EE FB is another
  // character: the second load must not pair the bytes otherwise.
  const std::string file = "\"\xee\xee\x73\",\"\",\"\",\"\"\r\n" + repeat(kEmptyLine, 9);
  const auto records = parseDataFile(file);
  ASSERT_TRUE(records);
  // The name loads as two kept EE bytes and the letter s. Both sides are optionals, so a second
  // load that gives no value also fails the test.
  EXPECT_EQ(parseDataFile(formatDataFile(*records)), records);
}

}  // namespace
}  // namespace tavimo::records
