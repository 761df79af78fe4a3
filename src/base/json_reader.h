#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

enum class JsonKind { Null, Boolean, Number, String, Array, Object };

// Reads JSON one value at a time, straight into the caller's types. Every failure throws an Error that ends in
// " at line L column C", where C counts the bytes of that line that had been read.
//
// An `expected` argument names what the caller wants, for the message that refuses anything else.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The kind of the next value, which stays unread.
  JsonKind peek();

  // Reads the next value if it is null.
  bool take_null();
  bool boolean();
  // The view lasts until the next string or key is read.
  std::string_view string(std::string_view expected = "a string");
  uint64_t unsigned_integer(uint64_t max, std::string_view expected);
  int64_t signed_integer(int64_t min, int64_t max, std::string_view expected);
  float float32();
  double float64();
  // Reads an enumeration, given as "Name" or as {"Name": null}, and returns its position among the names.
  size_t variant(std::span<const std::string_view> names, std::string_view type_name);
  void skip_value();

  //   reader.begin_object();
  //   while (auto key = reader.next_key()) { read or skip one value }
  void begin_object(std::string_view expected = "a map");
  std::optional<std::string_view> next_key();

  //   reader.begin_array();
  //   while (reader.next_element()) { read or skip one value }
  void begin_array(std::string_view expected = "a sequence");
  bool next_element();

  // Only white space may be left.
  void finish();

  [[noreturn]] void fail(std::string_view message) const;
  // Refuses the next value as being of the wrong type.
  [[noreturn]] void refuse_value(std::string_view expected);

 private:
  struct NumberText {
    std::string_view text;
    bool is_integer;
  };

  bool at_end() const { return position_ == text_.size(); }
  bool take(char wanted);
  char peek_token(std::string_view inside);
  [[noreturn]] void refuse_byte(std::string_view message);

  void literal(std::string_view word);
  void digits();
  NumberText number_text(std::string_view expected);
  template <class Integer>
  Integer integer(Integer min, Integer max, std::string_view expected);
  template <class Float>
  Float floating(std::string_view expected);

  std::string_view quoted();
  std::string_view plain_run();
  char string_byte();
  char32_t escape();
  char32_t unicode_escape();
  char32_t hex_unit();

  void enter(JsonKind kind, std::string_view expected);
  bool next_item(char closer, std::string_view inside);

  std::string_view text_;
  size_t position_ = 0;
  size_t depth_ = 0;
  bool at_first_item_ = false;
  std::string unescaped_;
};

}  // namespace vesk
