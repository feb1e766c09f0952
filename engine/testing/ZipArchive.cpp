// Building a zip archive from named entries.
#include "engine/testing/ZipArchive.h"

#include <cstdio>

#include <zip.h>

namespace engine::testing {

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    // zip_close gives up the archive's reference to the source; this extra one is released by
    // zip_source_free at the end.
    zip_source_keep(source); // read back after zip_close
    // The buffers are not copied (last argument 0) and are read only in zip_close, so entries must
    // stay alive and unchanged until then.
    for (const auto& [name, bytes] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    std::string out;
    if (zip_source_open(source) == 0) {
        // The end position gives the size to allocate; the second seek goes back to read from the
        // start. If the source does not open, the result stays empty.
        zip_source_seek(source, 0, SEEK_END);
        out.resize(static_cast<std::size_t>(zip_source_tell(source)));
        zip_source_seek(source, 0, SEEK_SET);
        zip_source_read(source, out.data(), out.size());
        zip_source_close(source);
    }
    zip_source_free(source);
    return out;
}

} // namespace engine::testing
