#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The components of a path below its root (the part after "Q:" or "/"), resolved as Windows
// resolves them: empty and "." components dropped, ".." taking back the component before it.
// A rooted path never climbs above its root, so "Q:\..\..\escape" stays on Q:. A relative path
// keeps the ".." it cannot take back.
std::vector<std::string> PathComponents(std::string_view rest, bool rooted);

}  // namespace tv
