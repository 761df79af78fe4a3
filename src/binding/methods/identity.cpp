#include "engine/identity.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods identity_methods() {
  return {
      method<&set_persona>("set_persona", {"persona"}),
      method<&get_persona>("get_persona"),
      method<&store_user_profile>("store_user_profile", {"fields"}),
      method<&get_user_profile>("get_user_profile"),
  };
}

}  // namespace vesk::binding
