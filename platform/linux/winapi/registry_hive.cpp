// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/registry_hive.h"

#include <algorithm>
#include <charconv>

#include "platform/common/split.h"

namespace win {
namespace {

// Turns the text of a registry export into a Hive whose key and value names are folded, so that
// lookups ignore ASCII case. ParseHive takes joined lines from Lines, remembers the key of the
// current section and has ParseData decode each value. An entry it cannot parse rejects the whole
// text, never leaving a partial hive. HasKey and Find compare exactly, so callers fold paths and
// names first.
constexpr std::string_view kSignature = "Windows Registry Editor Version 5.00";
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t max_digits) {
  if (digits.empty() || digits.size() > max_digits) return {};
  std::uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The whole text must be digits: "1g" stops before its end and is refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return {};
  return value;
}

// A quoted string from the start of `text`, unescaping \\ and \"; the rest
// of the text is left in `text`.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return {};
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      // Only these two escapes are known; another one, or a backslash at the very end, refuses the
      // string.
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) return {};
      // Stepping over the escaped character keeps an escaped quote from ending the string.
      out += text[++i];
    } else {
      out += c;
    }
  }
  return {};
}

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view list) {
  std::vector<std::uint8_t> bytes;
  list = Trim(list);
  // An empty list is valid and gives a value of no bytes.
  if (list.empty()) return bytes;
  const bool whole = common::ForEachPart(list, ',', [&bytes](std::string_view item) {
    const std::optional<std::uint32_t> byte = ParseHex(Trim(item), 2);
    if (byte) bytes.push_back(static_cast<std::uint8_t>(*byte));
    // False ends the walk, and the whole list is refused for one bad byte.
    return byte.has_value();
  });
  if (!whole) return {};
  return bytes;
}

std::optional<RegistryValue> ParseData(std::string_view data) {
  data = Trim(data);
  RegistryValue value;
  if (!data.empty() && data.front() == '"') {
    std::optional<std::string> text = TakeQuoted(data);
    if (!text || !Trim(data).empty()) return {};
    value.type = kRegSz;
    value.data.assign(text->begin(), text->end());
    value.data.push_back(0);  // stored with its terminating zero
    return value;
  }
  if (data.starts_with("dword:")) {
    const std::optional<std::uint32_t> number = ParseHex(data.substr(6), 8);
    if (!number) return {};
    value.type = kRegDword;
    // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(*number >> (8 * i)));
    return value;
  }
  if (data.starts_with("hex:")) {
    value.type = kRegBinary;
    data.remove_prefix(4);
  } else if (data.starts_with("hex(")) {
    // The type in the brackets is hexadecimal too: "hex(b):" gives type 11.
    const std::size_t close = data.find("):");
    if (close == std::string_view::npos) return {};
    const std::optional<std::uint32_t> type = ParseHex(data.substr(4, close - 4), 8);
    if (!type) return {};
    value.type = *type;
    data.remove_prefix(close + 2);
  } else {
    return {};
  }
  std::optional<std::vector<std::uint8_t>> bytes = ParseHexBytes(data);
  if (!bytes) return {};
  value.data = std::move(*bytes);
  return value;
}

class Lines final {
 public:
  // Only a view is kept, so the text must outlive this object.
  explicit Lines(std::string_view text) : text_(text) {}

  // The next line, with hex lists continued by a final "\" joined up.
  std::optional<std::string> Next() {
    std::optional<std::string_view> line = Raw();
    if (!line) return {};
    std::string joined(Trim(*line));
    // The joined line keeps its "=hex", so a list may run over many lines. Other lines that end in
    // a backslash do not swallow the next one.
    while (!joined.empty() && joined.back() == '\\' && IsHexValue(joined)) {
      joined.pop_back();
      const std::optional<std::string_view> more = Raw();
      if (!more) break;
      joined += Trim(*more);
    }
    return joined;
  }

 private:
  static bool IsHexValue(std::string_view line) {
    const std::size_t equals = line.find("=hex");
    return equals != std::string_view::npos;
  }

  std::optional<std::string_view> Raw() {
    // Greater, not equal: after a final newline one empty line still follows. A last line without
    // a newline sets at_ to size + 1, which ends the walk.
    if (at_ > text_.size()) return {};
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    const std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    return line;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The key and every key below it. Below it lie the names that start with
// "key\", one range of the sorted index; so a removal costs the keys it
// removes and not a look at every key, which made a hive of many removals
// take time in the square of its size.
void RemoveKeyTree(Hive& hive, const std::string& path) {
  hive.keys.erase(path);
  const auto below = hive.keys.lower_bound(path + "\\");
  // The end is the first name past the prefix: for "a\b" the range runs from "a\b\" up to "a\b]",
  // which leaves a sibling such as "a\b c" alone.
  hive.keys.erase(below, hive.keys.lower_bound(path + static_cast<char>('\\' + 1)));
}

}  // namespace

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter: "\A\\B\"
// becomes "a\b".
std::string NormaliseKeyPath(std::string_view path) {
  std::string out;
  common::ForEachPart(path, '\\', [&out](std::string_view part) {
    if (part.empty()) return true;
    if (!out.empty()) out += '\\';
    out += FoldRegistryName(part);
    return true;
  });
  return out;
}

// Only A to Z change; other bytes stay as they are, whatever the locale, so UTF-8 sequences remain
// whole.
std::string FoldRegistryName(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

// A key also exists when only a key below it was listed.
bool Hive::HasKey(const std::string& folded_path) const {
  if (keys.contains(folded_path)) return true;
  // Not the first key after the path: "a\\b c" sorts between "a\\b" and
  // "a\\b\\c".
  const std::string below = folded_path + "\\";
  const auto it = keys.lower_bound(below);
  return it != keys.end() && it->first.starts_with(below);
}

// The pointer leads into this hive and is good only while the hive and that value remain.
const RegistryValue* Hive::Find(const std::string& folded_path,
                                const std::string& folded_name) const {
  const auto key = keys.find(folded_path);
  if (key == keys.end()) return nullptr;
  const auto value = key->second.find(folded_name);
  return value == key->second.end() ? nullptr : &value->second;
}

std::optional<Hive> ParseHive(std::string_view text) {
  // A UTF-8 byte order mark would spoil the exact comparison with the signature.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Lines lines(text);
  std::optional<std::string> line = lines.Next();
  while (line && line->empty()) line = lines.Next();
  if (!line || *line != kSignature) return {};

  Hive hive;
  std::string key;  // empty before the first section
  while ((line = lines.Next())) {
    const std::string_view entry = *line;
    if (entry.empty() || entry.front() == ';') continue;
    if (entry.front() == '[') {
      // The size test refuses "[]"; "[-]" passes it but leaves an empty path, refused below.
      if (entry.back() != ']' || entry.size() < 3) return {};
      const bool removal = entry[1] == '-';
      const std::string path =
          NormaliseKeyPath(entry.substr(removal ? 2 : 1, entry.size() - (removal ? 3 : 2)));
      if (path.empty()) return {};
      if (removal) {
        RemoveKeyTree(hive, path);
        // No section is open after a removal, so a value line straight after it rejects the text.
        key.clear();
      } else {
        key = path;
        // Creates the key even if no values follow; a repeated section adds to what is there.
        hive.keys[key];
      }
      continue;
    }
    if (key.empty()) return {};
    std::string_view rest = entry;
    std::string name;
    // "@" leaves the name empty, the name RegQueryValueExA looks up when given none.
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else {
      std::optional<std::string> quoted = TakeQuoted(rest);
      if (!quoted) return {};
      name = FoldRegistryName(*quoted);
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return {};
    rest.remove_prefix(1);
    // A lone "-" deletes the value; a name that is not there changes nothing.
    if (Trim(rest) == "-") {
      hive.keys[key].erase(name);
      continue;
    }
    std::optional<RegistryValue> value = ParseData(rest);
    if (!value) return {};
    // A later entry of the same name replaces the earlier one.
    hive.keys[key][name] = std::move(*value);
  }
  return hive;
}

}  // namespace win
