#pragma once

#include "engine/engine_state.h"

namespace vesk {

template <auto Query>
struct ReadLocked;

template <class Result, class... Parameter, Result (*Query)(const RecordTable&, Parameter...)>
struct ReadLocked<Query> {
  static Result call(const EngineState& engine, Parameter... arguments) {
    return Query(*engine.records.read(), std::forward<Parameter>(arguments)...);
  }
};

// The engine operation that does nothing but run a query under the read lock of the records. The query's result must
// not point into the table.
template <auto Query>
inline constexpr auto read_locked = &ReadLocked<Query>::call;

}  // namespace vesk
