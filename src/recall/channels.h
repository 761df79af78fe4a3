#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "table/record_table.h"

// The four ways of finding candidates. Each gives at most `top_k` admitted records, best first, with scores above 0.
// Each asks `admit` before it cuts, so that records which a recall may not see cannot crowd out those that it may.
namespace vesk {

using Ranking = std::vector<ScoredSlot>;

// By the Tanimoto coefficient of the SDR bits.
Ranking collect_sdr(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit);

// By the MinHash similarity of the texts.
Ranking collect_ngram(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit);

// By how many of the query's words, in lower case, are tags of the record, out of all its tags and those words.
Ranking collect_tags(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit);

// By the cosine of the caller's vectors.
Ranking collect_embeddings(const RecordTable& table, const Embedding& query, uint64_t top_k, const Admit& admit);

}  // namespace vesk
