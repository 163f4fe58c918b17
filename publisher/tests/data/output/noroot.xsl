<?xml version="1.0" encoding="UTF-8"?>
<!-- A text result without any element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/">no elements here</xsl:template>
</xsl:stylesheet>
