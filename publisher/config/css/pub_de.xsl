<?xml version="1.0" encoding="UTF-8"?>
<!-- The print pages of a module (de): its title and its paragraphs. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="/">
    <html><body>
      <h1><xsl:value-of select="//dmTitle/techName"/> - <xsl:value-of select="//dmTitle/infoName"/></h1>
      <xsl:for-each select="//para"><p><xsl:value-of select="."/></p></xsl:for-each>
    </body></html>
  </xsl:template>
</xsl:stylesheet>
