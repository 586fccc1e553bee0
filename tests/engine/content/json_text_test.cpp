// Names headed for JSON output: what is not UTF-8 is escaped, the rest kept.
#include <gtest/gtest.h>

#include "engine/content/json_text.hpp"

namespace ab {
namespace {

TEST(JsonText, QuotesAnyBytesAsAValidJsonString) {
  const std::pair<std::string, std::string> cases[] = {
      {"aircraft/kestrel", "\"aircraft/kestrel\""},
      {"飞行员", "\"飞行员\""},
      {"say \"hi\"\\\n\t\x01", "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\""},
      {"caf\xE9.json", "\"caf\\\\xE9.json\""},        // a Latin-1 byte
      {"\xC0\xAF", "\"\\\\xC0\\\\xAF\""},             // an overlong '/'
      {"\xED\xA0\x80", "\"\\\\xED\\\\xA0\\\\x80\""},  // a surrogate
      {"\xE6\x9C", "\"\\\\xE6\\\\x9C\""},             // a cut sequence
      {"\xF4\x90\x80\x80", "\"\\\\xF4\\\\x90\\\\x80\\\\x80\""},  // past U+10FFFF
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(jsonQuoted(text), quoted) << text;
  EXPECT_EQ(validUtf8("ok \xFF"), "ok \\xFF");
}

}  // namespace
}  // namespace ab
