# Test files compiled alone when test executables build in batches: each keeps
# a file-local helper of the same name as another test file's.
set(VURN_UNITY_TEST_EXCLUSIONS
)
