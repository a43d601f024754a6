// placeholder until the font converter lands
#include <cstdio>
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::FILE* f = std::fopen(argv[2], "w");
  if (!f) return 1;
  std::fputs("// empty\n", f);
  std::fclose(f);
  return 0;
}
