#pragma once
// The one checked reader of content fields: every parser of content reads an object's
// fields through it, so a field of the wrong type is one error naming the file, the object
// and the field ("Maps/Map3.scene.json: Map3/Door: \"name\" must be a string") instead of a
// throw or a read of a member that is not there.
#include "engine/core/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFields {
public:
  // `file` names the content file, `object` the object being read (a path or a key); both
  // start every error.
  ContentFields(const Json& node, std::string_view file, std::string_view object, std::vector<std::string>& errors);

  // True when `node` is a JSON object; otherwise an error says what it should be.
  bool IsObject(std::string_view what);
  bool Has(const char* field) const;

  // Optional fields: absent leaves `out` alone and returns false; present with the wrong
  // type is an error and returns false.
  bool String(const char* field, std::string& out);
  bool Integer(const char* field, int64_t& out);
  bool Boolean(const char* field, bool& out);
  // The member if it is a list (or an object); nullptr when absent or (an error) not one.
  const Json* List(const char* field);
  const Json* Object(const char* field);
  // The member whatever its type; nullptr when absent.
  const Json* Any(const char* field) const;

  // Required fields: absent is an error too.
  bool RequireString(const char* field, std::string& out);

  // An error about this object, prefixed with the file and the object.
  void Error(std::string_view message);
  const std::string& where() const { return where_; }

private:
  bool WrongType(const char* field, const char* expected);

  const Json& node_;
  std::string where_;
  std::vector<std::string>& errors_;
};

}  // namespace engine
