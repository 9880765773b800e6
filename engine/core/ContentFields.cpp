/*
 * Reads typed fields out of one JSON object and turns each mismatch into a line in a shared error
 * list, so that a parser can carry on and report several faults at once. The typed readers go
 * through Any to find the member, then check its type before converting it.
 */
#include "engine/core/ContentFields.h"

namespace engine {

// Keeps references to the node and the error list, so both must outlive the reader. The ": " is
// added only between two non-empty parts: an empty file with object "Door" gives just "Door".
ContentFields::ContentFields(const Json& node, std::string_view file, std::string_view object,
                             std::vector<std::string>& errors)
    : node_(node), errors_(errors) {
  where_.append(file);
  if (!file.empty() && !object.empty()) where_.append(": ");
  where_.append(object);
}

bool ContentFields::IsObject(std::string_view what) {
  if (node_.is_object()) return true;
  Error(std::string(what) + " must be a JSON object");
  return false;
}

bool ContentFields::Has(const char* field) const { return Any(field) != nullptr; }

// A node that is not an object has no fields and adds no error here; IsObject is what reports
// that.
const Json* ContentFields::Any(const char* field) const {
  if (!node_.is_object()) return nullptr;
  auto it = node_.find(field);
  return it == node_.end() ? nullptr : &*it;
}

bool ContentFields::String(const char* field, std::string& out) {
  const Json* v = Any(field);
  if (!v) return false;
  if (!v->is_string()) return WrongType(field, "a string");
  out = v->get<std::string>();
  return true;
}

bool ContentFields::Integer(const char* field, int64_t& out) {
  const Json* v = Any(field);
  if (!v) return false;
  // An unsigned value above INT64_MAX would not fit the int64_t, so 9223372036854775808 is an
  // error. So is 3.0, which is stored as a float.
  if (!v->is_number_integer() || (v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX))
    return WrongType(field, "a whole number");
  out = v->get<int64_t>();
  return true;
}

bool ContentFields::Boolean(const char* field, bool& out) {
  const Json* v = Any(field);
  if (!v) return false;
  if (!v->is_boolean()) return WrongType(field, "true or false");
  out = v->get<bool>();
  return true;
}

const Json* ContentFields::List(const char* field) {
  const Json* v = Any(field);
  if (!v) return nullptr;
  if (!v->is_array()) {
    WrongType(field, "a list");
    return nullptr;
  }
  return v;
}

const Json* ContentFields::Object(const char* field) {
  const Json* v = Any(field);
  if (!v) return nullptr;
  if (!v->is_object()) {
    WrongType(field, "an object");
    return nullptr;
  }
  return v;
}

// A present field of the wrong type is left to String, so either fault gives one error.
bool ContentFields::RequireString(const char* field, std::string& out) {
  if (Has(field)) return String(field, out);
  Error(std::string("needs \"") + field + "\" (a string)");
  return false;
}

void ContentFields::Error(std::string_view message) {
  std::string line = where_;
  if (!line.empty()) line.append(": ");
  line.append(message);
  errors_.push_back(std::move(line));
}

bool ContentFields::WrongType(const char* field, const char* expected) {
  Error(std::string("\"") + field + "\" must be " + expected);
  return false;
}

}  // namespace engine
