#include "engine/embeddings.h"

#include "binding/subjects.h"

namespace vesk::binding {
namespace {

// A memory goes on working when its embedding model does not, so no failure of the function reaches the caller.
std::optional<Embedding> embed_text(const EngineObject& self, std::string_view text) {
  const GilHeld held;
  if (!self.embedding_fn) return std::nullopt;
  try {
    // The function may replace itself while it runs.
    const Object function = Object::share(self.embedding_fn);
    const Object result = Object::own(PyObject_CallFunctionObjArgs(function.get(), to_python(text).get(), nullptr));
    return from_python<Embedding>(result.get());
  } catch (const PythonError&) {
    PyErr_Clear();
    return std::nullopt;
  }
}

// The old function is released last, since that may run any Python code.
void replace_embedding_fn(EngineObject& self, PyObject* owned, EmbeddingFunction call) {
  PyObject* old = std::exchange(self.embedding_fn, owned);
  set_embedding_function(*self.engine, std::move(call));
  Py_XDECREF(old);
}

void set_embedding_fn(EngineObject& self, Object function) {
  replace_embedding_fn(self, function.release(), [&self](std::string_view text) { return embed_text(self, text); });
}

void clear_embedding_fn(EngineObject& self) { replace_embedding_fn(self, nullptr, {}); }

}  // namespace

Methods embedding_methods() {
  return {
      method<&set_embedding_fn>("set_embedding_fn", {"func"}, Gil::Hold,
                                "Set a Python callable as the embedding function.\n"
                                "The function receives a string and returns a list of floats.\n"
                                "When set, embeddings are computed on store and used as a 4th RRF signal.\n\n"
                                "Example:\n"
                                "    brain.set_embedding_fn(lambda text: model.encode(text).tolist())"),
      method<&clear_embedding_fn>("clear_embedding_fn", {}, Gil::Hold, "Clear the embedding function."),
      method<&store_embedding>("store_embedding", {"record_id", "embedding"}, Gil::Hold,
                               "Store an embedding vector for a specific record."),
      method<&has_embeddings>("has_embeddings", {}, Gil::Hold, "Check if embedding support is active."),
  };
}

}  // namespace vesk::binding
