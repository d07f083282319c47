#ifndef PLATFORM_RUN_STATE_H_
#define PLATFORM_RUN_STATE_H_

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

// What the libraries above the platform keep from one call to the next
// within a run, each in a record of its own type that only that library
// knows (the screen library's banner state, say). A record is made with its
// built-in values on first use and lives as long as the machine.
class RunState {
 public:
  RunState() = default;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  template <typename Record>
  Record& Get() {
    std::shared_ptr<void>& slot = records_[std::type_index(typeid(Record))];
    if (!slot) slot = std::make_shared<Record>();
    return *static_cast<Record*>(slot.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> records_;
};

#endif  // PLATFORM_RUN_STATE_H_
