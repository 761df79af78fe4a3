#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vesk {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return boost::hash<std::string_view>{}(text); }
};

template <class Key>
using HashOf = std::conditional_t<std::is_convertible_v<Key, std::string_view>, TextHash, boost::hash<Key>>;

// Text keys are searched by string_view without a copy. An insertion may move every element.
template <class Key, class Value>
using HashMap = boost::unordered_flat_map<Key, Value, HashOf<Key>, std::equal_to<>>;

template <class Key>
using HashSet = boost::unordered_flat_set<Key, HashOf<Key>, std::equal_to<>>;

}  // namespace vesk
