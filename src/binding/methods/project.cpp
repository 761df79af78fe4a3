#include "binding/subjects.h"
#include "engine/projects.h"
#include "engine/research.h"
#include "project/views.h"

namespace vesk::binding {
namespace {

// A report does not say where a finding came from, so these two keep neither its address nor its cell range.

void add_finding(EngineState& engine, std::string_view project_id, std::string query, std::string result,
                 std::optional<std::string_view> /*url*/) {
  add_research_finding(engine, project_id, std::move(query), std::move(result));
}

EvidenceReceipt add_evidence_finding(EngineState& engine, std::string_view project_id, std::string query,
                                     std::string result, std::string_view document_id, std::string_view revision_id,
                                     std::string_view /*uri*/, const ByteString& source, uint64_t byte_start,
                                     uint64_t byte_end, std::string_view verification_status,
                                     std::string_view answer_permission, std::optional<uint32_t> page_start,
                                     std::optional<uint32_t> page_end, std::optional<std::string_view> /*cell_range*/) {
  return register_evidence_finding(engine, project_id, std::move(query), std::move(result),
                                   {document_id, revision_id, source.bytes, byte_start, byte_end, verification_status,
                                    answer_permission, page_start, page_end});
}

}  // namespace

Methods project_methods() {
  return {
      method<&start_research>("start_research", {"topic", "depth"}),
      method<&add_finding>("add_research_finding", {"project_id", "query", "result", "url"}),
      method<&add_evidence_finding>("add_research_evidence_finding",
                                    {"project_id", "query", "result", "document_id", "revision_id", "uri",
                                     "source_bytes", "byte_start", "byte_end", R"(verification_status="candidate")",
                                     R"(answer_permission="context_only")", "page_start", "page_end", "cell_range"}),
      method<&complete_research>("complete_research", {"project_id", "synthesis"}),
      method<&store_project_note>("store_project_note", {"project_id", "content", "metadata"}),
      method<&store_project_task>("store_project_task", {"project_id", "content", "due_date", "metadata"}),
      method<&store_project_todo>("store_project_todo", {"project_id", "content", "metadata"}),
      method<&view_project<&build_project_graph>>("get_project_graph", {"project_id"}),
      method<&view_project<&build_project_status>>("get_project_status", {"project_id"}),
      method<&view_project<&build_project_timeline>>("get_project_timeline", {"project_id"}),
      method<&view_project<&build_project_digest>>("get_project_digest", {"project_id"}),
      method<&view_project_of_record<&build_project_graph>>("get_project_graph_for_record", {"record_id"}),
      method<&view_project_of_record<&build_project_status>>("get_project_status_for_record", {"record_id"}),
      method<&view_project_of_record<&build_project_timeline>>("get_project_timeline_for_record", {"record_id"}),
      method<&view_project_of_record<&build_project_digest>>("get_project_digest_for_record", {"record_id"}),
  };
}

}  // namespace vesk::binding
