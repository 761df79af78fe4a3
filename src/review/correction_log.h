#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "storage/audit_log.h"

// The correction log: every deprecation, invalidation, retraction and lived correction of the knowledge layers, as
// the audit log keeps it. Nothing else records corrections, so every reader of them starts here.
namespace vesk {

// The corrections of the audit log's current file, oldest first; those of a file rotated away are gone. It never
// fails: a log that cannot be read holds none. It needs no engine lock, and since the audit log's own lock is a leaf
// it may be called under any of the engine's guards. Read it once per operation and hand the entries down.
std::vector<CorrectionEntry> read_audit_log(const AuditLogger& audit);

// The entries of one target, in log order. Kind and id must match byte for byte.
std::vector<CorrectionEntry> corrections_of_target(std::span<const CorrectionEntry> log, std::string_view target_kind,
                                                   std::string_view target_id);

// The entries by falling timestamp. Entries written in the same millisecond keep their log order.
std::vector<const CorrectionEntry*> newest_first(std::span<const CorrectionEntry> log);

}  // namespace vesk
