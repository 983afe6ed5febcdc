// A library named like a plug-in that exports nothing the host looks for.
extern "C" __attribute__((visibility("default"))) int NotGetWP() {
    return 0;
}
