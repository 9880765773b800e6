// The configuration asset's fields ("QVConfigData"). Oracle: no crash and no sanitizer
// report; what was read writes out, reads into a fresh asset and writes out the same.
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/services/hub/QVConfig.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initializer runs once per process, so echo is switched off on the first input only;
  // the comma expression gives it a value to store.
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  // Takes either a whole asset file, whose "fields" member is used, or a bare set of fields.
  const engine::Json* fields = &*json;
  if (json->is_object() && json->contains("fields")) fields = &(*json)["fields"];

  const engine::TypeInfo* type = engine::TypeRegistry::Find("QVConfig");
  // A missing type would let every input pass with nothing tested, so it aborts.
  if (!type || !type->createAsset) std::abort();
  engine::ReadContext ctx(nullptr);
  engine::WriteContext out(engine::WriteContext::External::AsNull);
  std::vector<std::string> errors;
  std::unique_ptr<engine::Asset> config = type->createAsset();
  // Errors here are expected from arbitrary input and are not looked at; only the second read, fed
  // with our own output, must be free of them.
  engine::ReadFields(*type, *config, *fields, ctx, errors, "QVConfigData");
  const engine::Json written = engine::WriteFields(*type, *config, out);

  std::unique_ptr<engine::Asset> again = type->createAsset();
  std::vector<std::string> againErrors;
  engine::ReadFields(*type, *again, written, ctx, againErrors, "QVConfigData");
  if (!againErrors.empty() || engine::WriteFields(*type, *again, out) != written) std::abort();
  engine::Log::ClearHistory();
  return 0;
}
