// OVControls' module: its resources are found under "OVControls".
namespace ovcontrols {
const char* const kModuleName = "OVControls";
}  // namespace ovcontrols
