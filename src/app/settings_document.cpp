#include "app/settings_document.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

#include "app/message_text.h"

namespace rw {

namespace {

using Json = nlohmann::ordered_json;

// The members show --json prints for a setting, and the JSON type of each.
struct Member {
  std::string_view name;
  Json::value_t type;
};
constexpr Member shown_members[] = {{"line", Json::value_t::number_unsigned},
                                     {"label", Json::value_t::string},
                                     {"value", Json::value_t::string},
                                     {"default", Json::value_t::string}};

// A name from the document in quotes, escaped as messages escape it, so
// that whatever it holds stays on the message's one line.
std::string in_quotes(const std::string& name, bool utf8) {
  return std::string("\"").append(message_text(name, utf8, value_shown)).append("\"");
}

// A JSON type as people call it: "a number", "an array"...
std::string type_name(const Json& j) {
  if (j.is_number()) return "a number";
  const std::string name = j.type_name();
  const bool vowel = name.find_first_of("aeiou") == 0;
  return (vowel ? "an " : "a ") + name;
}

bool has_type(const Json& j, Json::value_t type) {
  if (type == Json::value_t::number_unsigned) return j.is_number_integer() && j.get<std::int64_t>() >= 0;
  return j.type() == type;
}

// The value of one member of the document, or what is wrong with it.
std::optional<std::string> member_value(std::string_view name, const Json& j, std::string& error, bool utf8) {
  const std::string where = std::string(name) + ": ";  // a setting's name: it needs no quotes
  if (j.is_string()) return j.get<std::string>();
  if (!j.is_object()) {
    error = where + type_name(j) + " where a string or an object with a \"value\" is expected";
    return std::nullopt;
  }
  for (const auto& [key, item] : j.items()) {
    const Member* m = nullptr;
    for (const Member& shown : shown_members) {
      if (shown.name == key) m = &shown;
    }
    if (!m) {
      error = where + in_quotes(key, utf8) + " is none of line, label, value and default";
      return std::nullopt;
    }
    if (!has_type(item, m->type)) {
      error = where + in_quotes(key, utf8) + " is " + type_name(item) + " where " +
              (m->type == Json::value_t::string ? "a string" : "a line number") + " is expected";
      return std::nullopt;
    }
  }
  if (!j.contains("value")) {
    error = where + "the object has no \"value\"";
    return std::nullopt;
  }
  return j.at("value").get<std::string>();
}

// The parser's message without its "[json.exception...] " tag.
// It may quote what it last read, escaped as messages escape it.
std::string parse_message(const nlohmann::json::exception& e, bool utf8) {
  const std::string_view what = e.what();
  const std::size_t tag_end = what.find("] ");
  return message_text(tag_end == std::string_view::npos ? what : what.substr(tag_end + 2), utf8, sentence_shown);
}

}  // namespace

SettingsDocument read_settings_document(std::string_view text, bool utf8) {
  SettingsDocument doc;
  // A name given twice in an object would otherwise keep one of its values
  // without a word; the names of each object open while parsing.
  std::vector<std::set<std::string>> open_objects;
  std::string twice;
  const Json::parser_callback_t note_names = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) open_objects.emplace_back();
    if (event == Event::object_end && !open_objects.empty()) open_objects.pop_back();
    if (event == Event::key && !open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second &&
        twice.empty()) {
      twice = parsed.get<std::string>();
    }
    return true;
  };
  Json j;
  try {
    j = Json::parse(text, note_names);
  } catch (const nlohmann::json::parse_error& e) {
    doc.error = "not JSON: " + parse_message(e, utf8);
    return doc;
  } catch (const nlohmann::json::exception& e) {  // a number too large for a double
    doc.error = "cannot be read as JSON: " + parse_message(e, utf8);
    return doc;
  }
  if (!j.is_object()) {
    doc.error = type_name(j) + ", not a JSON object of settings by name";
    return doc;
  }
  if (!twice.empty()) {
    doc.error = in_quotes(twice, utf8) + " is given twice";
    return doc;
  }
  for (const auto& [name, item] : j.items()) {
    const settings::Setting* s = settings::find(name);
    if (!s) {
      doc.error = "no setting is named " + in_quotes(name, utf8) + " (configrw names lists them)";
      doc.values.clear();
      return doc;
    }
    std::optional<std::string> value = member_value(name, item, doc.error, utf8);
    if (!value) {
      doc.values.clear();
      return doc;
    }
    doc.values.push_back({s, std::move(*value)});
  }
  return doc;
}

}  // namespace rw
