/*
 * Gives each object an increasing id and a shared life record, marked freed when the object dies.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->freed = true; }

}  // namespace eng
