#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

// Base of authored data assets ("kind": "asset"): a registered type whose fields come from the file.
// Assets are shared and owned by the resource cache.
class Asset : public Object {
public:
    const std::string& ResourcePath() const { return _resourcePath; }
    void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

private:
    std::string _resourcePath;
};

}  // namespace eng
