"""What the host's transcript shows of an import: prompts, the module's messages and the zoom it runs."""

LAYER_PROMPT = b"\nEnter the desired layname name Default <stl_layer)> "

# The host echoes a command that a module runs as if it had been typed.
ZOOM_ECHO = b"\nCommand: zoom\nSpecify zoom option [All/Extents] <Extents>: extents"


def zoom_count(stdout):
    return stdout.count(ZOOM_ECHO)


def truncated_message(read, count):
    return b"\n the file ends after %d of its %d facets!" % (read, count)


def invalid_message(skipped):
    return b"\n %d facets with invalid coordinates were skipped!" % skipped


CANNOT_OPEN_MESSAGE = b"\n the file cannot be opened!"

CANNOT_READ_MESSAGE = b"\n the file cannot be read!"

FORMAT_MESSAGE = b"\n there is problem in the format of the file!"


def malformed_at(line_number):
    """The two messages of a vertex line that does not hold three numbers."""
    return FORMAT_MESSAGE + b"\n there is problem in the format of the file in the line %d!" % line_number


def ended_at(line_number):
    """The message of an ASCII import that stopped with more than white space after the line."""
    return b"\n the import ended at the line %d, before the end of the file!" % line_number


def invalid_layer_message(name):
    return b'\n the layer name "%s" is not valid!' % name


REPLY_TOO_LONG = b"\nThe reply is longer than 132 characters and was not taken."
