// core/ is built as one static library; this keeps it non-empty while it grows.
namespace vurn {}
