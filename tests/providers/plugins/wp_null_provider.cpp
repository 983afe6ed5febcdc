// A plug-in whose GetWP has no provider to give.
class IWeatherProvider;
extern "C" __attribute__((visibility("default"))) IWeatherProvider* GetWP() {
    return nullptr;
}
