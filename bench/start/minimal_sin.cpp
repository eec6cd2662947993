// The smallest C++ program that computes and prints something: the yardstick of the batch
// commands' start (start_bench.sh).
#include <cmath>
#include <cstdio>

int main() {
    std::printf("%.17g\n", std::sin(2.0));
}
