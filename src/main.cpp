#include <cstdio>
int main() { std::puts("pelloria"); return 0; }
