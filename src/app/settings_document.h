// A JSON document of settings, as show --json prints it, read for import:
// an object whose members are settings by name. Each member is the object
// show prints, whose "value" is taken ("line", "label" and "default" may
// stand beside it and are not used), or the value alone as a string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/catalog.h"

namespace rw {

struct DocumentValue {
  const settings::Setting* setting;
  std::string value;  // UTF-8, exactly as the document holds it
};

// The values in the order of the document, or, when it is not such a
// document, what is wrong with it in one line and no values.
struct SettingsDocument {
  std::vector<DocumentValue> values;
  std::string error;  // empty when the document was read
};

// What `error` quotes from the document is shown as messages show it
// (app/message_text.h), in UTF-8 when `utf8`, else in ASCII.
SettingsDocument read_settings_document(std::string_view text, bool utf8);

}  // namespace rw
