// The resource library carries only its compiled-in files.
