// A shared library without the extension's entry symbol, for the host's refusal of it.
extern "C" int rovanel_test_not_an_entry() {
    return 0;
}
