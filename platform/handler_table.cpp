#include <algorithm>
#include <cctype>

#include "platform/runtime.h"

namespace tavimo::platform {

namespace {
std::string upper(std::string_view s) {
  std::string u(s);
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return std::toupper(c); });
  return u;
}
}  // namespace

void HandlerTable::add(std::string_view name, Handler handler) {
  handlers_[upper(name)] = std::move(handler);
}

const Handler* HandlerTable::find(std::string_view name) const {
  auto it = handlers_.find(upper(name));
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace tavimo::platform
