// Shared test fixtures live beside this file.
namespace testsupport {
int kLinked = 0;
}
