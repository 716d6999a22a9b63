#include "author/screen_source.h"

#include <algorithm>

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"

namespace docenta::author {
namespace {

using formats::ByteReader;
using formats::FormatError;

constexpr std::size_t kRecordBytes = 4000;
constexpr std::size_t kNameField = 21;
constexpr std::size_t kColumns = 80, kRows = 25;
constexpr std::uint8_t kRun = 255;
const std::string kCompressedMark("\x03\x9C\x03\x53", 4);

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

std::string EncodeRuns(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t n = 1;
    while (i + n < bytes.size() && bytes[i + n] == bytes[i] && n < 255) ++n;
    const auto v = static_cast<std::uint8_t>(bytes[i]);
    if (n >= 4 || v == kRun) {
      out.push_back(static_cast<char>(kRun));
      out.push_back(static_cast<char>(n));
      out.push_back(bytes[i]);
    } else {
      out.append(n, bytes[i]);
    }
    i += n;
  }
  return out;
}

std::string DecodeRuns(std::string_view stream, std::size_t expected) {
  std::string out;
  for (std::size_t i = 0; i < stream.size();) {
    if (static_cast<std::uint8_t>(stream[i]) != kRun) {
      out.push_back(stream[i++]);
    } else {
      if (i + 2 >= stream.size()) throw FormatError("a run is cut off at the end of its stream", i);
      out.append(static_cast<std::uint8_t>(stream[i + 1]), stream[i + 2]);
      i += 3;
    }
    if (out.size() > expected) throw FormatError("a stream gives more than 2000 cells", i);
  }
  if (out.size() != expected)
    throw FormatError("a stream gives fewer than 2000 cells", stream.size());
  return out;
}

ScreenFileRecord ParseScreenFile(std::string_view bytes) {
  ScreenFileRecord r;
  if (bytes.substr(0, 4) == kCompressedMark) {
    r.compressed = true;
    ByteReader head(bytes, 4);
    const std::int32_t directory = head.Int32("the directory offset");
    if (directory < 0 || static_cast<std::size_t>(directory) >= bytes.size()) {
      throw FormatError("the directory lies outside the file", 4);
    }
    ByteReader in(bytes, static_cast<std::size_t>(directory));
    const std::uint8_t n = in.Byte("the screen count");
    if (n > kCompressedMaxScreens) in.Fail("more than 250 screens");
    for (int i = 0; i < n; ++i) {
      StoredScreen s;
      s.name = in.LengthPrefixed(kNameField, "a screen name");
      const std::int32_t at = in.Int32("a screen's offset");
      const auto length = static_cast<std::uint16_t>(in.Int16("a screen's length"));
      if (length > kRecordBytes) in.Fail("a screen's data is longer than 4000 bytes");
      if (at < 0 || static_cast<std::size_t>(at) + 2 + length > bytes.size()) {
        in.Fail("the data of screen \"" + s.name + "\" lies outside the file");
      }
      ByteReader data(bytes, static_cast<std::size_t>(at));
      const auto attr_length =
          static_cast<std::uint16_t>(data.Int16("a screen's attribute length"));
      if (attr_length > length) in.Fail("an attribute stream longer than the screen's data");
      s.attrs = DecodeRuns(bytes.substr(at + 2, attr_length), kScreenCells);
      s.chars = DecodeRuns(bytes.substr(at + 2 + attr_length, length - attr_length), kScreenCells);
      r.screens.push_back(std::move(s));
    }
    return r;
  }
  if (!formats::HasKindTag(bytes, "SCR")) throw FormatError("not a screens file (no SCR tag)", 0);
  ByteReader in(bytes, 4);
  const std::uint8_t n = in.Byte("the screen count");
  if (n > kPlainMaxScreens) in.Fail("more than 100 screens");
  for (int i = 0; i < n; ++i)
    r.screens.push_back({in.LengthPrefixed(kNameField, "a screen name"), {}, {}});
  for (std::size_t k = 1; k <= n; ++k) {
    if (bytes.size() < kRecordBytes * (k + 1)) {
      throw FormatError("the file ends before screen " + std::to_string(k), bytes.size());
    }
    auto& s = r.screens[k - 1];
    for (std::size_t cell = 0; cell < kScreenCells; ++cell) {
      s.chars.push_back(bytes[kRecordBytes * k + 2 * cell]);
      s.attrs.push_back(bytes[kRecordBytes * k + 2 * cell + 1]);
    }
  }
  return r;
}

std::string WriteScreenFile(const ScreenFileRecord& r) {
  for (const auto& s : r.screens) {
    if (s.chars.size() != kScreenCells || s.attrs.size() != kScreenCells) {
      throw FormatError("a screen has 2000 cells", 0);
    }
    if (s.name.size() > kNameField - 1)
      throw FormatError("a screen name has at most 20 characters", 0);
  }
  std::string out;
  if (!r.compressed) {
    if (r.screens.size() > kPlainMaxScreens)
      throw FormatError("a plain screens file holds 100 screens", 0);
    out = formats::KindTag("SCR");
    formats::PutByte(out, static_cast<std::uint8_t>(r.screens.size()));
    for (const auto& s : r.screens) formats::PutLengthPrefixed(out, s.name, kNameField);
    out.resize(kRecordBytes, '\0');
    for (const auto& s : r.screens) {
      for (std::size_t cell = 0; cell < kScreenCells; ++cell) {
        out.push_back(s.chars[cell]);
        out.push_back(s.attrs[cell]);
      }
    }
    return out;
  }
  if (r.screens.size() > kCompressedMaxScreens)
    throw FormatError("a compressed screens file holds 250 screens", 0);
  // The directory comes first, right after the header; the screens' data follows it.
  out = kCompressedMark;
  formats::PutInt32(out, 8);
  formats::PutByte(out, static_cast<std::uint8_t>(r.screens.size()));
  std::string data;
  const std::size_t data_start = 9 + 27 * r.screens.size();
  for (const auto& s : r.screens) {
    const std::string attrs = EncodeRuns(s.attrs), chars = EncodeRuns(s.chars);
    if (attrs.size() + chars.size() > kRecordBytes) {
      throw FormatError(
          "screen \"" + s.name + "\" does not compress to 4000 bytes: use the plain form", 0);
    }
    formats::PutLengthPrefixed(out, s.name, kNameField);
    formats::PutInt32(out, static_cast<std::int32_t>(data_start + data.size()));
    formats::PutInt16(out, static_cast<std::int16_t>(attrs.size() + chars.size()));
    formats::PutInt16(data, static_cast<std::int16_t>(attrs.size()));
    data += attrs + chars;
  }
  return out + data;
}

toml::table ScreenFileToToml(std::string_view bytes, const std::string& name,
                             const BuildSettings&) {
  const ScreenFileRecord r = ParseScreenFile(bytes);
  toml::array screens;
  for (const auto& s : r.screens) {
    toml::array rows;
    for (std::size_t row = 0; row < kRows; ++row)
      rows.push_back(TomlText(s.chars.substr(row * kColumns, kColumns)));
    toml::table t{{"name", TomlText(s.name)}, {"rows", std::move(rows)}};
    if (std::all_of(s.attrs.begin(), s.attrs.end(), [&](char a) { return a == s.attrs[0]; })) {
      t.insert("colour", static_cast<int64_t>(static_cast<std::uint8_t>(s.attrs[0])));
    } else {
      toml::array attrs;
      for (std::size_t row = 0; row < kRows; ++row)
        attrs.push_back(HexOf(s.attrs.substr(row * kColumns, kColumns)));
      t.insert("attributes", std::move(attrs));
    }
    screens.push_back(std::move(t));
  }
  return toml::table{
      {"name", name}, {"compressed", r.compressed}, {"pictures", std::move(screens)}};
}

std::string ScreenFileFromToml(const toml::table& entry, const std::string& file,
                               const BuildSettings&) {
  const TomlFields f(entry, file);
  ScreenFileRecord r;
  if (const toml::node* c = entry.get("compressed")) {
    if (!c->is_boolean()) f.Fail("compressed", "must be true or false");
    r.compressed = c->as_boolean()->get();
  }
  if (const toml::node* node = entry.get("pictures")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("pictures", "must be a list of { name, rows, colour or attributes }");
    for (const toml::node& n : *list) {
      const toml::table* t = n.as_table();
      if (!t)
        throw SourceError(file, LineOf(n), "a picture is { name, rows, colour or attributes }");
      const TomlFields sf(*t, file);
      StoredScreen s;
      s.name = Upper(sf.RequiredText("name", kNameField - 1));
      const auto rows = sf.TextList("rows", kColumns, kRows);
      for (auto row : rows) {
        row.resize(kColumns, ' ');
        s.chars += row;
      }
      s.chars.resize(kScreenCells, ' ');
      if (t->get("attributes")) {
        const toml::array* attrs = t->get_as<toml::array>("attributes");
        if (!attrs || attrs->size() != kRows)
          sf.Fail("attributes", "must be 25 rows of 160 hex digits");
        for (const toml::node& a : *attrs) {
          if (!a.is_string()) sf.Fail("attributes", "must be 25 rows of 160 hex digits");
          const toml::table one{{"row", a.as_string()->get()}};
          const std::string row = TomlFields(one, file).Hex("row");
          if (row.size() != kColumns) sf.Fail("attributes", "must be 25 rows of 160 hex digits");
          s.attrs += row;
        }
      } else {
        s.attrs.assign(kScreenCells, static_cast<char>(sf.Byte("colour", 0x07)));
      }
      r.screens.push_back(std::move(s));
    }
  }
  return WriteScreenFile(r);
}

}  // namespace docenta::author
