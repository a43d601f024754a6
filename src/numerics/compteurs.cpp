// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerics/compteurs.h"

#include <atomic>
#include <cassert>

namespace numerics::compteurs {
namespace {
std::atomic<std::uint64_t> valeurs[Nombre_Compteurs];
}

std::uint64_t Lire(Compteur c) { return valeurs[c].load(std::memory_order_relaxed); }

void Compter(Compteur c) { valeurs[c].fetch_add(1, std::memory_order_relaxed); }

void Indecis(Compteur c) {
  Compter(c);
  assert(!"an elementary function left a result undecided at its last precision");
}

}  // namespace numerics::compteurs
