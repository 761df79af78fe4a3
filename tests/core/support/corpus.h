#pragma once

#include <string>

#include "belief/belief.h"
#include "support/scratch_table.h"
#include "table/record_snapshot.h"

namespace vesk::testing {

// Records and beliefs made by hand, for the layers that are derived from them.
struct Corpus {
  static constexpr double kMidnight = 1'700'006'400;

  SortedMap<Record> records;
  BeliefEngine beliefs;

  // A record created this many seconds after a midnight.
  Record& add(const std::string& id, double seconds = 0, Strings tags = {}) {
    Record& record = records[id] = make_record(id, "text of " + id, std::move(tags));
    record.created_at = kMidnight + seconds;
    return record;
  }

  // A settled belief that these records support.
  Belief& believe(const std::string& id, const Strings& record_ids = {}) {
    beliefs.hypotheses[id] = {.id = id, .belief_id = id, .prototype_record_ids = record_ids};
    for (const std::string& record_id : record_ids) beliefs.record_index[record_id] = id;
    return beliefs.beliefs[id] = {.id = id, .state = BeliefState::Singleton, .confidence = 0.8f};
  }

  RecordSnapshot snapshot() const {
    std::vector<Record> all;
    for (const auto& [id, record] : records) all.push_back(record);
    ScratchTable table;
    table->import(std::move(all));
    return RecordSnapshot(*table);
  }
};

}  // namespace vesk::testing
