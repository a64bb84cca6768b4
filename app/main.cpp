#include <cstdio>

int main() {
    std::puts("Lasso Drop");
    return 0;
}
