#include "storage/audit_log.h"

#include "base/bytes.h"
#include "base/json.h"
#include "base/text.h"
#include "base/time.h"
#include "record/guards.h"

namespace vesk {
namespace {

constexpr std::string_view kFileName = "brain.audit";
constexpr uint64_t kRotationSize = uint64_t{10} << 20;
constexpr size_t kPreviewChars = 50;

struct Store {
  std::string_view id;
  std::string_view text_preview;

  static constexpr TypeInfo kInfo = plain_type("store");
  static constexpr auto fields() {
    return std::tuple{field("id", &Store::id), field("text_preview", &Store::text_preview)};
  }
};

struct Retrieve {
  std::string_view query_preview;
  uint64_t results_count;

  static constexpr TypeInfo kInfo = plain_type("retrieve");
  static constexpr auto fields() {
    return std::tuple{field("query_preview", &Retrieve::query_preview),
                      field("results_count", &Retrieve::results_count)};
  }
};

struct Correction {
  std::string target_kind;
  std::string target_id;
  std::string operation;
  std::string reason;

  static constexpr TypeInfo kInfo = plain_type("correction");
  static constexpr auto fields() {
    return std::tuple{field("target_kind", &Correction::target_kind), field("target_id", &Correction::target_id),
                      field("operation", &Correction::operation), field("reason", &Correction::reason)};
  }
};

// An action with fields is an object whose one key is the action's name.
template <class Details>
struct Tagged {
  Details details;
};

template <class Details>
void write_json(JsonWriter& writer, const Tagged<Details>& action) {
  writer.begin_object();
  writer.key(Details::kInfo.name);
  write_json(writer, action.details);
  writer.end_object();
}

void read_json(JsonReader& reader, Tagged<Correction>& action) {
  reader.begin_object();
  if (reader.next_key() != Correction::kInfo.name) reader.fail("not a correction");
  read_json(reader, action.details);
  if (reader.next_key()) reader.fail("more than one action");
}

template <class Action>
struct AuditEntry {
  uint64_t timestamp = 0;
  std::string time_iso;
  Action action;
  std::optional<std::string> context;
  std::string session_id;

  static constexpr TypeInfo kInfo = plain_type("AuditEntry");
  static constexpr auto fields() {
    return std::tuple{field("timestamp", &AuditEntry::timestamp), field("time_iso", &AuditEntry::time_iso),
                      field("action", &AuditEntry::action), field("context", &AuditEntry::context).omitted_if_none(),
                      field("session_id", &AuditEntry::session_id)};
  }
};

std::optional<CorrectionEntry> parse_correction(std::string_view line) {
  if (!has_substring(line, "\"correction\"")) return std::nullopt;  // Spares parsing nearly every line.
  const auto entry = try_from_json<AuditEntry<Tagged<Correction>>>(line);
  if (!entry) return std::nullopt;
  const auto& [target_kind, target_id, operation, reason] = entry->action.details;
  return CorrectionEntry{entry->timestamp, entry->time_iso, target_kind,      target_id,
                         operation,        reason,          entry->session_id};
}

}  // namespace

AuditLogger::AuditLogger(const Path& directory, bool with_previews)
    : path_(directory / kFileName),
      session_id_(fmt::format("session_{}", now_millis())),
      with_previews_(with_previews) {
  usable_ = ignore_error("the engine works without an audit log", [&] { open_audit_log(); });
}

void AuditLogger::open_audit_log() {
  File file(path_, File::Mode::Append);
  // A line that a kill left unfinished would swallow the next one.
  if (const uint64_t size = file.size(); size > 0 && file.read_from(size - 1) != "\n") file.append("\n");
  file_ = std::move(file);
}

template <class Action>
void AuditLogger::write_audit_entry(Action action) {
  if (!usable_) return;
  const std::lock_guard lock(mutex_);
  const uint64_t now = now_millis();
  recycle(line_);
  JsonWriter writer(line_);
  write_json(writer, AuditEntry<Action>{.timestamp = now,
                                        .time_iso = format_utc_seconds(static_cast<int64_t>(now / 1000)) + 'Z',
                                        .action = std::move(action),
                                        .session_id = session_id_});
  line_ += '\n';
  ignore_error("an operation does not fail for want of its audit entry", [&] {
    if (!file_) open_audit_log();
    file_->append(line_);
    if (file_->size() > kRotationSize) rotate();
  });
}

void AuditLogger::rotate() {
  rename_file(path_, time_stamped(path_));
  file_.reset();
  read_ = {};
  open_audit_log();
}

AuditLogger::~AuditLogger() { write_audit_entry(std::string_view("close")); }

std::string_view AuditLogger::preview_of(std::string_view text) const {
  return with_previews_ && !looks_like_secret(text) ? first_chars(text, kPreviewChars) : "";
}

void AuditLogger::log_store(std::string_view id, std::string_view content) {
  write_audit_entry(Tagged<Store>{{id, preview_of(content)}});
}

void AuditLogger::log_retrieve(std::string_view query, uint64_t results_count) {
  write_audit_entry(Tagged<Retrieve>{{preview_of(query), results_count}});
}

void AuditLogger::log_correction(std::string_view target_kind, std::string_view target_id, std::string_view operation,
                                 std::string_view reason) {
  write_audit_entry(Tagged<Correction>{
      {std::string(target_kind), std::string(target_id), std::string(operation), std::string(reason)}});
}

std::vector<CorrectionEntry> AuditLogger::corrections() const {
  const std::lock_guard lock(mutex_);
  if (!usable_ || !ignore_error("an unreadable log shows no corrections", [&] { read_new_lines(); })) return {};
  return read_.corrections;
}

void AuditLogger::read_new_lines() const {
  const File file(path_, File::Mode::Read);
  // Reading the last line again shows whether somebody has cut or replaced the file.
  std::string tail = file.read_from(read_.offset - read_.last_line.size());
  if (!tail.starts_with(read_.last_line)) {
    read_ = {};
    tail = file.read_from(0);
  }
  std::string_view rest = std::string_view(tail).substr(read_.last_line.size());
  while (const size_t length = rest.find('\n') + 1) {  // npos wraps round to 0.
    read_.last_line = rest.substr(0, length);
    if (auto entry = parse_correction(read_.last_line)) read_.corrections.push_back(std::move(*entry));
    read_.offset += length;
    rest.remove_prefix(length);
  }
}

}  // namespace vesk
