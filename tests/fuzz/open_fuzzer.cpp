// Opens a memory directory one of whose files is the fuzzer's input. The first byte of the input chooses the file
// among those of a populated memory; the rest is its new content. Whatever the bytes, the open must succeed or throw
// an Error, without a crash, a hang or an allocation that the fuzzer's memory limit refuses.
//
// With a corpus directory that is empty, the first run fills it with the files of the populated memory.
// The knowledge layers' files, which a short life does not write, are among the choices with an empty seed.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/file.h"
#include "base/text.h"
#include "engine/cycle.h"
#include "engine/lifecycle.h"
#include "engine/phases.h"
#include "engine/records.h"
#include "engine/store.h"
#include "engine/transfer.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr std::array kLayerFiles{"beliefs.cog", "concepts.cog", "causal.cog", "policies.cog"};

struct Fixture {
  fs::path root;
  fs::path pristine;
  fs::path work;
  std::vector<fs::path> files;  // Relative to the memory directory, in a fixed order.
};

Fixture& fixture() {
  static Fixture made;
  return made;
}

std::string weak_records(int count) {
  Strings records;
  for (int n = 0; n < count; ++n) {
    records.push_back(fmt::format(R"({{"id":"weak{:08}","content":"faint {}","level":"Working","strength":0.01,)"
                                  R"("activation_count":0,"created_at":1.7e9,"last_activated":1.7e9,"tags":[],)"
                                  R"("connections":{{}},"content_type":"text","metadata":{{}}}})",
                                  n, n));
  }
  return "[" + join(records, ",") + "]";
}

// A memory with a log snapshot, records after it, frames, an index and the maintenance cycle's files.
void populate(const fs::path& directory) {
  std::unique_ptr<EngineState> engine = open_engine(directory.string());
  Strings ids;
  for (int n = 0; n < 6; ++n) {
    ids.push_back(store_with_channel(*engine, {.content = fmt::format("quartz harbor note {}", n),
                                               .tags = Strings{"harbor"},
                                               .deduplicate = false})
                      .id);
  }
  import_json(*engine, weak_records(101));
  decay(*engine);
  connect_records(*engine, ids[0], ids[1], 0.5f, "related");
  update_record(*engine, ids[2], {.content = "quartz harbor revised"});
  delete_record(*engine, ids[3]);
  store_with_channel(*engine, {.content = "Alice prefers tea. Alice prefers coffee.", .tags = Strings{"preference"}});
  run_maintenance(*engine);
  drop_engine(std::move(engine));
}

void write_bytes(const fs::path& path, const char* bytes, size_t count) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(count));
}

// The fuzzer's timer interrupts system calls, and std::filesystem::copy gives up when that happens; the file layer
// tries again.
void copy_memory(const fs::path& from, const fs::path& to) {
  for (const fs::path& file : fixture().files) {
    if (!fs::exists(from / file)) continue;
    fs::create_directories((to / file).parent_path());
    const std::string bytes = read_file(from / file);
    write_bytes(to / file, bytes.data(), bytes.size());
  }
}

void write_seeds(const fs::path& corpus) {
  if (!fs::is_directory(corpus) || !fs::is_empty(corpus)) return;
  for (size_t index = 0; index < fixture().files.size(); ++index) {
    std::string seed(1, static_cast<char>(index));
    const fs::path file = fixture().pristine / fixture().files[index];
    if (fs::exists(file)) seed += read_file(file);
    write_bytes(corpus / fmt::format("seed-{}", index), seed.data(), seed.size());
  }
}

}  // namespace
}  // namespace vesk

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace vesk;
  Fixture& made = fixture();
  const fs::path shared_memory = "/dev/shm";
  made.root = fs::path(fs::is_directory(shared_memory) ? shared_memory : fs::temp_directory_path()) /
              fmt::format("vesk-fuzz-{}", ::getpid());
  made.pristine = made.root / "pristine";
  made.work = made.root / "work";
  fs::create_directories(made.root);
  std::atexit([] { fs::remove_all(fixture().root); });
  populate(made.pristine);
  for (const auto& entry : fs::recursive_directory_iterator(made.pristine)) {
    if (entry.is_regular_file()) made.files.push_back(fs::relative(entry.path(), made.pristine));
  }
  for (const char* name : kLayerFiles) {
    if (!fs::exists(made.pristine / name)) made.files.emplace_back(name);
  }
  std::sort(made.files.begin(), made.files.end());
  for (int n = 1; n < *argc; ++n) {
    if ((*argv)[n][0] != '-') write_seeds((*argv)[n]);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  if (size == 0) return 0;
  const Fixture& made = fixture();
  fs::remove_all(made.work);
  copy_memory(made.pristine, made.work);
  const fs::path& chosen = made.files[data[0] % made.files.size()];
  write_bytes(made.work / chosen, reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    drop_engine(open_engine(made.work.string()));
  } catch (const Error&) {
    // A refusal to open is a sound answer to damage.
  }
  return 0;
}
