/*
 * Stores and looks up handlers by capitalised name, so case never matters.
 */
#include "platform/names.h"
#include "platform/runtime.h"

namespace tavimo::platform {

void HandlerTable::add(std::string_view name, Handler handler) {
  // A name added again, in whatever case, replaces its earlier handler.
  handlers_[upperName(name)] = std::move(handler);
}

const Handler* HandlerTable::find(std::string_view name) const {
  auto it = handlers_.find(upperName(name));
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace tavimo::platform
