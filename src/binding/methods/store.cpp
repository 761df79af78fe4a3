#include "engine/store.h"

#include "binding/subjects.h"

namespace vesk::binding {
namespace {

using OptionalText = std::optional<std::string>;

std::string store(EngineState& engine, std::string content, std::optional<Level> level, std::optional<Strings> tags,
                  std::optional<bool> pin, OptionalText content_type, OptionalText source_type,
                  std::optional<StringMap> metadata, std::optional<bool> deduplicate, OptionalText caused_by_id,
                  OptionalText channel, std::optional<bool> auto_promote, OptionalText namespace_name,
                  OptionalText semantic_type) {
  return store_with_channel(
             engine, {std::move(content), level, std::move(tags), pin, std::move(content_type), std::move(source_type),
                      std::move(metadata), deduplicate, std::move(caused_by_id), std::move(channel), auto_promote,
                      std::move(namespace_name), std::move(semantic_type)})
      .id;
}

}  // namespace

Methods store_methods() {
  return {
      method<&store>("store",
                     {"content", "level", "tags", "pin", "content_type", "source_type", "metadata", "deduplicate",
                      "caused_by_id", "channel", "auto_promote", "namespace", "semantic_type"},
                     Gil::Release),
      method<&process_text>("process", {"text", "pin"}),
      method<&store_image>("store_image", {"path", "description", "level", "tags", "namespace"}),
      method<&store_audio_transcript>("store_audio_transcript",
                                      {"transcript", "source_path", "level", "tags", "namespace"}),
  };
}

}  // namespace vesk::binding
