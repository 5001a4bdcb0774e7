/* A small shared library that the ffi tests load: structs by value, out parameters and results
 * narrower than a register. */
#include <stddef.h>

struct sample {
    char tag;
    double weight;
    int counts[3];
};

struct sample fixture_scale(struct sample value, int factor) {
    value.weight *= factor;
    for (int i = 0; i < 3; ++i) value.counts[i] *= factor;
    value.tag = (char)(value.tag + 1);
    return value;
}

void fixture_fill(struct sample* out) {
    out->tag = 'q';
    out->weight = 0.5;
    out->counts[2] = -7;
}

long fixture_sum(const int* values, size_t count) {
    long sum = 0;
    for (size_t i = 0; i < count; ++i) sum += values[i];
    return sum;
}

signed char fixture_minus_two(void) {
    return -2;
}

unsigned short fixture_all_ones(void) {
    return 0xffff;
}

float fixture_half(float value) {
    return value / 2;
}
