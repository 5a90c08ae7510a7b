// Code page 932 conversion: the cases fuzzing found.

#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace tavimo::platform::cp932 {
namespace {

TEST(Cp932, AByteOrderMarkIsACharacterWithoutACode) {
  for (const std::string text : {"\uFEFF山田", "山\uFEFF田"}) {
    EXPECT_FALSE(encode(text)) << text;
    EXPECT_FALSE(byteLength(text)) << text;
  }
  EXPECT_EQ(width(U'\uFEFF'), 2);
}

TEST(Cp932, ACharacterMappedOneWayOnlyHasNoCode) {
  // The converter writes U+F86F as the code of №, which reads back as №.
  EXPECT_FALSE(encode("\uF86F"));
  EXPECT_FALSE(byteLength("a\uF86F"));
  EXPECT_EQ(width(U'\uF86F'), 2);
  EXPECT_EQ(decode(encode("№").value()), "№");
}

TEST(Cp932, ALeadByteKeepsTheTrailByteOfNoCharacter) {
  EXPECT_EQ(decode("\x85\x41"), "\uF785\uF741");  // both bytes of one code that is no character
  EXPECT_EQ(decode("\x81\x20"), "\uF781 ");       // a space is no trail byte
  EXPECT_EQ(decode("\xee\xee\x73"), "\uF7EE\uF7EEs");  // not EE, then EE 73 (罇)
  EXPECT_EQ(encode(decode("\x85\x41")), "\x85\x41");
}

TEST(Cp932, BytesOfNoCharacterBeforeAnotherCodeOfACharacterReadTheSameAfterASave) {
  // EE 73 and FB 90 are both 罇 (FB 90 is written), and EE FB is ＇; 87 4A is ⑪, FA 4A and 87 54
  // are both Ⅰ (87 54 is written).
  for (const std::string bytes : {"\xee\xee\x73", "\xee\x87\x4a\x87\xfa\x4a"}) {
    const std::string text = decode(bytes);
    const auto saved = encode(text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), bytes.size());
    EXPECT_EQ(decode(*saved), text);
  }
}

}  // namespace
}  // namespace tavimo::platform::cp932
