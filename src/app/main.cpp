#include "platform/core/world.h"
int main() { sb::World w; return 0; }
