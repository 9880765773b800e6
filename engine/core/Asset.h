#pragma once
// A content asset: a data object authored with the content (a list of map scenes, the
// services configuration), not attached to any scene. Stored as "<path>.asset.json":
//   {"type": "<registered type>", "fields": { ... }}
// Declare with HS_ASSET(Type) in the class and HS_REGISTER_ASSET(Type) in its .cpp.
#include "engine/core/Resource.h"

namespace engine {

struct TypeInfo;

class Asset : public Resource {
public:
  virtual const TypeInfo& type() const = 0;
};

}  // namespace engine

#define HS_ASSET(Type)                                                       \
public:                                                                      \
  static const ::engine::TypeInfo& StaticType();                             \
  const ::engine::TypeInfo& type() const override { return StaticType(); }   \
                                                                             \
private:
