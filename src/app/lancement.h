// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the options to the exit status: checks every input and output first,
// runs the program, and leaves every file it was asked for complete.
#include <functional>
#include <memory>

#include "app/options.h"
#include "platform/presenter.h"

using Fabrique_Fenetre = std::function<std::unique_ptr<platform::Presenter>(const Options&)>;

// Without a window factory only headless runs are possible. adresse: the
// closing screen's web address from the settings; nullptr for the build's.
int Executer(const Options& options, const Fabrique_Fenetre& fenetre = {}, const char* adresse = nullptr);
