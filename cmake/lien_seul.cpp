// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the programs that only check a library's links
// (cmake/layers.cmake): nothing runs them.
int main() { return 0; }
