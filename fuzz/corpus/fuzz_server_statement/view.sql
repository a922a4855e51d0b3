SELECT a."Name", $tag$its$tag$, E'a\'b' FROM field.t AS a WHERE b = ?2 AND c = ? -- note
