// How often the hosts look for changes that other processes made to a
// configuration database they cannot wait on (a file). A look reads only the
// database's change counter while nothing changed, so it costs next to nothing.
#pragma once

namespace hostui {

inline constexpr int kChangePollMs = 20;

}  // namespace hostui
